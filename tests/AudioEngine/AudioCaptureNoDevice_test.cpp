// Without a sound server there is nothing to record: an error, not a permission denial.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AudioEngine/AudioCaptureEngine.h"
#include "support/TestUtil.h"

using namespace halvoro;

TEST(AudioCaptureWithoutSoundServer, StartReportsTheMicrophoneAsUnavailable) {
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
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, ZemError::Code::unexpected);
    EXPECT_EQ(errors[0].userMessage, "Couldn't start the microphone.");
    EXPECT_TRUE(errors[0].debugDetail.startsWith("Microphone unavailable: no audio server"))
        << errors[0].debugDetail.toStdString();
}
