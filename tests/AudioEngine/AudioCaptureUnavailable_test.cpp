// A sound server with nothing to record from, and one that refuses this process.
#include <gtest/gtest.h>

#include <unistd.h>

#include "AudioEngine/AudioCaptureEngine.h"
#include "support/AudioEngine/PulseServer.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

using namespace halvoro;

namespace {

// Runs the engine with only an error callback and gives its start 100 ms to fail. It returns the
// errors reported, in order; the engine is destroyed on return.
std::vector<ZemError> startCapture() {
    std::vector<ZemError> errors;
    AudioCaptureEngine engine({.onError = [&](const ZemError& error) { errors.push_back(error); }});
    engine.start();
    test::spin(std::chrono::milliseconds(100));
    EXPECT_FALSE(engine.isRunning());
    return errors;
}

}  // namespace

TEST(AudioCaptureUnavailable, ServerWithoutInputDeviceIsAnErrorNotADenial) {
    if (!test::haveProgram("pulseaudio") || !test::haveProgram("pactl")) {
        GTEST_SKIP() << "pulseaudio and pulseaudio-utils are not installed";
    }
    // A server with no input device must be reported as unexpected, not as a denied permission.
    const auto server = test::PulseServer::start(test::PulseServer::Setup::noInputs);
    ASSERT_NE(server, nullptr) << "the private pulseaudio daemon did not come up";
    server->useInThisProcess();

    EXPECT_EQ(startCapture(),
              (std::vector<ZemError>{{ZemError::Code::unexpected, "Couldn't start the microphone.",
                                      "Microphone unavailable: no input device"}}));
}

TEST(AudioCaptureUnavailable, ServerThatRefusesUsIsADenial) {
    if (!test::haveProgram("pulseaudio") || !test::haveProgram("pactl")) {
        GTEST_SKIP() << "pulseaudio and pulseaudio-utils are not installed";
    }
    const auto server = test::PulseServer::start(test::PulseServer::Setup::refusingUs);
    // Without root a failed start is skipped; run as root, a missing server is a failure below.
    if (server == nullptr && ::getuid() != 0) {
        GTEST_SKIP() << "only root can run the sound server as another user";
    }
    ASSERT_NE(server, nullptr) << "the private pulseaudio daemon did not come up";
    server->useInThisProcess();

    // A server that refuses this process maps to the permission-denied code, with a message that
    // tells the user where to allow access.
    EXPECT_EQ(startCapture(),
              (std::vector<ZemError>{{ZemError::Code::microphonePermissionDenied,
                                      "Microphone access is off. Allow Halvoro to use the "
                                      "microphone in your desktop's sound or privacy settings.",
                                      "AVCaptureDevice audio authorization denied/restricted"}}));
}
