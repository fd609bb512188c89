/*
 * Checks the fixed service endpoints ProxyConfig returns, the auth base URL and publishable key it
 * exposes, and how ProxyErrorCatalog turns a server error code into text for the user, falling
 * back to the server's own message.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <future>

#include "Support/ProxyConfig.h"
#include "Support/ProxyErrorCatalog.h"

using namespace halvoro;

// Every endpoint shares cleanupURL's host and has no explicit port (QUrl reports -1 when none is
// set), no query and no fragment. Only the streaming ASR endpoint uses wss.
TEST(ProxyConfig, EndpointsShareOneHostWithFixedSchemesAndPaths) {
    const struct {
        QUrl url;
        const char* scheme;
        const char* path;
    } cases[] = {
        {ProxyConfig::feedbackURL(), "https", "/v1/feedback"},
        {ProxyConfig::cleanupURL(), "https", "/v1/cleanup"},
        {ProxyConfig::assistURL(), "https", "/v1/assist"},
        {ProxyConfig::asrStreamURL(), "wss", "/v1/asr/stream"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.url.isValid());
        EXPECT_EQ(c.url.scheme(), c.scheme);
        EXPECT_EQ(c.url.path(), c.path);
        EXPECT_EQ(c.url.host(), ProxyConfig::cleanupURL().host());
        EXPECT_EQ(c.url.port(), -1);
        EXPECT_FALSE(c.url.hasQuery());
        EXPECT_FALSE(c.url.hasFragment());
    }
}

// authServiceURL is read from two threads at once; both reads must give the same https URL, with
// no path beyond an optional slash.
TEST(ProxyConfig, AuthBaseUrlIsStableAcrossThreadsAndKeyHasThePublishableForm) {
    auto a = std::async(std::launch::async, [] { return ProxyConfig::authServiceURL(); });
    auto b = std::async(std::launch::async, [] { return ProxyConfig::authServiceURL(); });
    const QUrl first = a.get();
    EXPECT_EQ(first, b.get());
    EXPECT_EQ(first.scheme(), "https");
    EXPECT_TRUE(first.path().isEmpty() || first.path() == "/");
    // The key is checked by shape alone: the fixed prefix followed by exactly 31 letters, digits
    // or underscores, printed on failure.
    EXPECT_TRUE(QRegularExpression("^sb_publishable_[A-Za-z0-9_]{31}$")
                    .match(ProxyConfig::authServiceKey())
                    .hasMatch())
        << ProxyConfig::authServiceKey().toStdString();
}

// Codes match exactly: a changed case, a leading space, an empty code or an unknown one all give
// back the second argument, the server's own message.
TEST(ProxyErrorCatalog, KnownCodesGiveTheirTextOthersTheFallback) {
    const struct {
        const char* code;
        QString expected;
    } cases[] = {
        {"validation_error",
         QString::fromUtf8("That request couldn\u2019t be processed. Please try again.")},
        {"unauthorized", QString::fromUtf8("Your session expired \u2014 sign in again.")},
        {"concurrency_limit", "Too many dictations at once. Finish one and try again."},
        {"rate_limited", "Too many requests. Wait a moment and try again."},
        {"not_configured",
         QString::fromUtf8("The service isn\u2019t available right now. Please try again later.")},
        {"service_busy", "Halvoro is busy right now. Please try again in a moment."},
        {"audio_overflow", "That was too much audio at once. Try a shorter dictation."},
        {"upstream_timeout", "That took too long. Please try again."},
        {"upstream_error", "Something went wrong upstream. Please try again."},
        {"Unauthorized", "server says"},
        {" unauthorized", "server says"},
        {"", "server says"},
        {"brand_new_code", "server says"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProxyErrorCatalog::message(c.code, "server says"), c.expected) << c.code;
    }
}
