// Without any input device the microphone counts as not authorized.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AudioEngine/AudioCaptureEngine.h"
#include "support/TestUtil.h"

using namespace halvoro;

TEST(AudioCaptureWithoutInputDevice, StartReportsTheMicrophoneAsDenied) {
    // A sound server address where none listens, set before audio is first used here.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("PULSE_SERVER", ("unix:" + dir.path() + "/none").toUtf8());
    qputenv("PULSE_CLIENTCONFIG", (dir.path() + "/client.conf").toUtf8());

    std::vector<ZemError> errors;
    AudioCaptureEngine engine({.onError = [&](const ZemError& error) { errors.push_back(error); }});
    engine.start();
    test::spin(std::chrono::milliseconds(100));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(errors, (std::vector<ZemError>{
                          {ZemError::Code::microphonePermissionDenied,
                           "Microphone access is off. Enable it for Halvoro in System Settings.",
                           "AVCaptureDevice audio authorization denied/restricted"}}));
}
