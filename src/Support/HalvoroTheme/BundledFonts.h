#pragma once

#include <QString>

// The Inter faces the program carries in its resources, added to the font database.
namespace halvoro::BundledFonts {

// Adds every bundled face and returns how many were added. With `cacheRoot` (the user's
// cache folder), each face is added from its own file in `folder` under it, written from the
// resources when missing or different (the faces' licence, LICENSE, is kept there beside them the
// same way): the font library then maps a face only while a font engine uses it, where faces added
// from memory keep their pages resident for the life of the process. A copy is only ever
// made anew beside its name and renamed over it, so a link or anything else found at the
// name is replaced, never written through; and each face stays readable through a
// descriptor held open, whatever later happens to the folder. A face whose file cannot be
// written or read is added from the resources in place. `folder` and each folder on the way
// to it are the program's own: a link at one of their names is not followed (it may lead to
// a folder of the user's), and the faces are then read from the resources. Main thread.
int add(const QString& cacheRoot = {}, const QString& folder = QStringLiteral("Halvoro/fonts"));

}  // namespace halvoro::BundledFonts
