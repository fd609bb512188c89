#pragma once

#include <QLoggingCategory>

namespace halvoro::Log {

// One category per area, all under "com.halvoro.Halvoro". Each accessor returns the
// same category object for the life of the process.
const QLoggingCategory& app();
const QLoggingCategory& hotkey();
const QLoggingCategory& audio();
const QLoggingCategory& asr();
const QLoggingCategory& cleanup();
const QLoggingCategory& injector();
const QLoggingCategory& indicator();
const QLoggingCategory& store();
const QLoggingCategory& assist();
const QLoggingCategory& answerPanel();

inline constexpr const char* kSubsystem = "com.halvoro.Halvoro";

}  // namespace halvoro::Log
