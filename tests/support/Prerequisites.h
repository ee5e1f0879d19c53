#pragma once

// What a test needs from the machine it runs on (the database server, the
// PDF tools). A test that cannot run must never pass: where the whole run is
// expected to be complete (in CI, and under scripts/test, which sets
// CORVADEL_REQUIRE_PREREQUISITES) a missing prerequisite fails the test;
// elsewhere it is skipped with a reason that CTest reports as "Skipped".

#include <QByteArray>
#include <QTest>

namespace corvadel::test {

inline bool prerequisitesRequired()
{
    return qEnvironmentVariableIsSet("CI") || qEnvironmentVariableIsSet("CORVADEL_REQUIRE_PREREQUISITES");
}

// The text every such skip starts with; tests/CMakeLists.txt matches it.
inline QByteArray prerequisiteMissing(const QByteArray &what)
{
    return QByteArrayLiteral("prerequisite missing: ") + what;
}

} // namespace corvadel::test

// Fails or skips the calling test function (all of them, in initTestCase)
// when `available` is false, naming what is missing.
#define CORVADEL_REQUIRE_PREREQUISITE(available, what)                                             \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            const QByteArray corvadelWhy = corvadel::test::prerequisiteMissing(what);              \
            if (corvadel::test::prerequisitesRequired())                                           \
                QFAIL(corvadelWhy.constData());                                                    \
            QSKIP(corvadelWhy.constData());                                                        \
        }                                                                                          \
    } while (false)
