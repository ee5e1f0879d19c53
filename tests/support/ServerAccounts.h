#pragma once

// Server accounts for the tests of the system users: made and inspected
// through the administrator's security service, tried by attaching with
// them, and named so that no two test programs or runs share one.

#include "support/TestDatabase.h"

#include "data/fb/Attachment.h"
#include "data/fb/Error.h"
#include "data/fb/SecurityService.h"

#include <QCoreApplication>

#include <exception>
#include <initializer_list>
#include <vector>

namespace corvadel::test {

inline fb::SecurityService securityService()
{
    return fb::SecurityService(TestDatabase::serverHost(), TestDatabase::adminUser(), TestDatabase::adminPassword());
}

// Whether the server lets the user attach to the database with this password.
inline bool canLogIn(const TestDatabase &db, const QString &user, const QString &password)
{
    try {
        fb::Attachment a = fb::Attachment::attach(db.connectionString(), user, password);
        a.detach();
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

inline bool accountExists(const QString &user)
{
    try {
        securityService().displayUser(user);
        return true;
    } catch (const fb::Error &e) {
        if (!e.hasCode(fb::isc::userNameNotFound))
            throw;
        return false;
    }
}

// An account made beside the system, as an administrator would.
inline void addAccount(const QString &name, const QString &password)
{
    fb::UserAccount account;
    account.userName = name;
    account.password = password;
    securityService().addUser(account);
}

// The accounts one test program may leave on the server: each is its
// program's prefix, the process id and one of a few suffixes, and all of them
// are removed after every test, also after one that failed half-way.
class TestAccounts
{
public:
    TestAccounts(const char *prefix, std::initializer_list<const char *> suffixes)
        : m_prefix(QLatin1String(prefix)), m_suffixes(suffixes)
    {
    }

    QString name(const char *suffix) const
    {
        return m_prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1String(suffix);
    }

    void removeAll() const
    {
        for (const char *suffix : m_suffixes) {
            try {
                securityService().deleteUser(name(suffix));
            } catch (const std::exception &) {
                // Not made by this test.
            }
        }
    }

private:
    QString m_prefix;
    std::vector<const char *> m_suffixes;
};

} // namespace corvadel::test
