/*
 * Drives FeedbackComposerModel through a client that holds every submission until the test
 * completes it. The tests cover when sending is allowed, how the request body is built from the
 * trimmed message and this desktop, and the order of property changes through a failure and a
 * success. They also show that with no client nothing happens, and that a completion arriving
 * after its model is destroyed runs nothing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <memory>
#include <vector>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "LLM/FeedbackClient.h"
#include "LLM/FeedbackRequestBody.h"
#include "Support/ZemError.h"
#include "support/PropertyLog.h"

using namespace halvoro;

namespace {

// Keeps each submission until the test completes it.
class HeldFeedbackClient : public FeedbackClient {
  public:
    // Stores the body for inspection and parks the callback. The model's send stays in flight
    // until complete() is called.
    void submit(const FeedbackRequestBody& body, std::function<void(Result<void>)> done) override {
        bodies.push_back(body);
        pending.push_back(std::move(done));
    }
    // Runs the oldest parked callback first, so completions happen in submission order. It must
    // not be called while nothing is pending.
    void complete(Result<void> result) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(result));
    }

    std::vector<FeedbackRequestBody> bodies;
    std::vector<std::function<void(Result<void>)>> pending;
};

// Builds an error carrying only the user-facing message, which the model is expected to show as
// errorMessage.
ZemError failure(const QString& message) {
    ZemError error;
    error.userMessage = message;
    return error;
}

class FeedbackComposerModelTest : public ::testing::Test {
  protected:
    std::shared_ptr<HeldFeedbackClient> client = std::make_shared<HeldFeedbackClient>();
    // The model shares ownership of the held client, so the test can complete submissions after
    // calling send().
    FeedbackComposerModel model{QString("ada@example.com"), client};
};

TEST_F(FeedbackComposerModelTest, CanSendOnlyWithTextAndNotWhileSending) {
    EXPECT_FALSE(model.canSend());
    // Holds only whitespace: space, newline, tab, no-break space and line separator. None of these
    // counts as text, so sending stays off.
    model.setMessage(" \n\t\u00A0\u2028");
    EXPECT_FALSE(model.canSend()) << "whitespace and line breaks only";
    model.setMessage("It works");
    EXPECT_TRUE(model.canSend());
    model.send();
    EXPECT_EQ(model.phase(), FeedbackComposerModel::Phase::sending);
    EXPECT_FALSE(model.canSend());
    // A second send while the first is still in flight must not reach the client; the check below
    // counts bodies.
    model.send();
    EXPECT_EQ(client->bodies.size(), 1u) << "no second send while one is in flight";
    client->complete({});
    EXPECT_EQ(model.phase(), FeedbackComposerModel::Phase::sent);
    EXPECT_TRUE(model.canSend());
}

TEST_F(FeedbackComposerModelTest, SendsTheTrimmedMessageForThisDesktop) {
    // The version is process-wide state; it is reset to empty at the end so other tests see none,
    // which the model reports as "unknown".
    QCoreApplication::setApplicationVersion("1.2.3");
    model.setKind(FeedbackKind::idea);
    model.setMessage("  first line\nsecond line \n\n");
    model.send();
    ASSERT_EQ(client->bodies.size(), 1u);
    // The body is the kind's name, the message trimmed at both ends but keeping inner line breaks,
    // the app version, "linux", and Qt's product name for this OS.
    EXPECT_EQ(client->bodies[0], (FeedbackRequestBody{"idea", "first line\nsecond line", "1.2.3",
                                                      "linux", QSysInfo::prettyProductName()}));
    QCoreApplication::setApplicationVersion("");
    EXPECT_EQ(FeedbackComposerModel::appVersionString(), QString("unknown"));
}

TEST_F(FeedbackComposerModelTest, PhasesOfASuccessAndAFailure) {
    // Records each property change as "name=value" from here on. The phase values seen below are 0
    // for editing, 1 for sending and 2 for sent.
    test::PropertyLog changes(model);
    model.setMessage("Crashes on paste");
    model.send();
    client->complete(std::unexpected(failure("Couldn't reach the service.")));
    EXPECT_EQ(model.phase(), FeedbackComposerModel::Phase::editing);
    EXPECT_EQ(model.errorMessage(), QString("Couldn't reach the service."));
    EXPECT_EQ(model.message(), QString("Crashes on paste"));

    model.send();
    EXPECT_EQ(model.errorMessage(), std::nullopt) << "the next send clears the error";
    client->complete({});
    // Order matters. The first send moves to sending and clears the error to nil. The failure sets
    // the error and then returns to editing, keeping the message. The retry goes to sending,
    // clears the error, and ends in sent.
    EXPECT_EQ(changes.lines(),
              (QStringList{"message=Crashes on paste", "phase=1", "errorMessage=nil",
                           "errorMessage=Couldn't reach the service.", "phase=0", "phase=1",
                           "errorMessage=nil", "phase=2"}));
}

TEST_F(FeedbackComposerModelTest, NothingIsSentWithoutAClient) {
    FeedbackComposerModel noClient(QString("ada@example.com"), nullptr);
    noClient.setMessage("Hello");
    test::PropertyLog changes(noClient);
    bool done = false;
    // With no client, send must neither change a property nor call its completion.
    noClient.send([&] { done = true; });
    EXPECT_TRUE(changes.lines().isEmpty());
    EXPECT_FALSE(done);
    EXPECT_FALSE(noClient.hasClient());
}

TEST_F(FeedbackComposerModelTest, ALateOutcomeForAFormThatIsGoneDoesNothing) {
    auto form = std::make_unique<FeedbackComposerModel>(QString("ada@example.com"), client);
    form->setMessage("Hello");
    bool done = false;
    form->send([&] { done = true; });
    // The model is destroyed while its send is still parked in the client. Completing it
    // afterwards must neither call the form's callback nor touch the freed model.
    form.reset();
    client->complete({});
    EXPECT_FALSE(done);
}

}  // namespace
