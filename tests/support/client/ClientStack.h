/*
 * Assembles the fake platform services, a configuration aimed at a local port and the header
 * builder that a client needs to reach a test server.
 */
#pragma once

#include "backend/APIConfig.h"
#include "backend/BackendHeaders.h"
#include "backend/DeviceIdentifier.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryKeychain.h"
#include "platform/fake/MemoryPreferences.h"
#include "support/server/ServerProcess.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace quillmere::testing {

// The client's road to a backend at 127.0.0.1:port, on fakes and a clock the test drives.
struct ClientStack {
    // Members initialize in declaration order, so preferences, keychain, applicationInfo and clock
    // exist before deviceIdentifier and headers take them; config is listed in the initializer but
    // is built after network. tokens may be null.
    explicit ClientStack(int port, backend::AccessTokenSource *tokens = nullptr)
        : config(configFor(port)), deviceIdentifier(keychain, preferences),
          headers(config, deviceIdentifier, tokens, applicationInfo, clock)
    {
        applicationInfo.setShortVersion(QStringLiteral("1.4.2"));
    }

    // Loads from a throwaway preference store and an environment that holds only the backend URL
    // and the test key, so nothing of the process's own environment reaches the configuration.
    static backend::APIConfig configFor(int port)
    {
        platform::MemoryPreferences preferences;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QUILLMERE_BACKEND_URL"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        environment.insert(QStringLiteral("QUILLMERE_PUBLIC_KEY"), QString::fromLatin1(quillmere::testing::kTestKey));
        auto loaded = backend::APIConfig::load(preferences, environment);
        // A load problem is recorded as a non-fatal failure; std::get then throws
        // std::bad_variant_access.
        if (const auto *problem = std::get_if<QString>(&loaded))
            ADD_FAILURE() << problem->toStdString();
        return std::get<backend::APIConfig>(loaded);
    }

    platform::MemoryPreferences preferences;
    platform::MemoryKeychain keychain;
    platform::FakeApplicationInfo applicationInfo;
    platform::ManualClock clock;
    QNetworkAccessManager network;
    backend::APIConfig config;
    backend::DeviceIdentifier deviceIdentifier;
    backend::BackendHeaders headers;
};

} // namespace quillmere::testing
