// The default line set in a user's mimeapps.list, every other byte kept.
#include <gtest/gtest.h>

#include "Platform/MimeappsEditor.h"

namespace halvoro {
namespace {

// Runs each case's whole mimeapps.list through MimeappsEditor::withDefault for type "x/y" and id
// "ours.desktop", and compares every output byte, so a change anywhere outside the one line fails.
TEST(MimeappsEditorTest, SetsTheLineAndKeepsEveryOtherByte) {
    // One case: its name labels failures, `before` is the file's bytes and `after` is the bytes
    // expected back.
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // The expected line: type, "=", id, then ";".
    const QByteArray line = "x/y=ours.desktop;";
    // The expected results place the line right after the group header, with the file's own ending
    // (CRLF stays CRLF), and set off a newly added group with a blank line. A header with no
    // ending gets "\n" before the line but none after it.
    const Case cases[] = {
        {"an empty file gets the group", "", "[Default Applications]\n" + line + "\n"},
        {"a file without the group gets it after a blank line",
         "[Added Associations]\na/b=c.desktop;",
         "[Added Associations]\na/b=c.desktop;\n\n[Default Applications]\n" + line + "\n"},
        {"the type's line in the group is replaced",
         "[Default Applications]\ntext/html=b.desktop;\nx/y=gone.desktop;\n# end\n",
         "[Default Applications]\ntext/html=b.desktop;\n" + line + "\n# end\n"},
        {"a key with spaces around it is the type's line",
         "[Default Applications]\n  x/y = gone.desktop\n",
         "[Default Applications]\n" + line + "\n"},
        {"the same key in another group is not touched",
         "[Added Associations]\nx/y=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\nx/y=other.desktop;\n[Default Applications]\n" + line + "\n"},
        {"CRLF stays CRLF and the group is found",
         "[Added Associations]\r\na/b=c;\r\n\r\n[Default Applications]\r\ntext/html=b;\r\n",
         "[Added Associations]\r\na/b=c;\r\n\r\n[Default Applications]\r\n" + line +
             "\r\ntext/html=b;\r\n"},
        {"a header with spaces around it is the group", "[Default Applications] \ntext/html=b;\n",
         "[Default Applications] \n" + line + "\ntext/html=b;\n"},
        {"a header on the last line without an ending", "# c\n[Default Applications]",
         "# c\n[Default Applications]\n" + line},
        {"bytes that are not UTF-8 stay as they are",
         "# caf\xe9 \xff\xfe\n[Default Applications]\n",
         "# caf\xe9 \xff\xfe\n[Default Applications]\n" + line + "\n"},
        {"a CRLF file without the group gets CRLF", "[Added Associations]\r\na/b=c;\r\n",
         "[Added Associations]\r\na/b=c;\r\n\r\n[Default Applications]\r\n" + line + "\r\n"},
    };
    for (const Case& c : cases) {
        // Puts the case name on any failure raised inside this loop pass.
        SCOPED_TRACE(c.name);
        // Compares QByteArrays byte for byte, so Latin-1 and 0xFF bytes must come back unchanged.
        EXPECT_EQ(MimeappsEditor::withDefault(c.before, "x/y", "ours.desktop"), c.after);
    }
}

}  // namespace
}  // namespace halvoro
