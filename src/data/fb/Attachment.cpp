/*
 * Opens, creates, checks and closes one Firebird database connection held in a reference-counted
 * handle. attach and create build the same connection parameter block through connectionParameters
 * and ask the master's dispatcher for the connection; create adds page size, forced writes and the
 * database character set. Each call passes a Status, and a failing call throws Error through it,
 * which is why detach catches Error. ping arms a Watchdog thread that cancels the connection from
 * this side if the server does not answer in time. The destructor and move assignment end through
 * close, which detaches without throwing.
 */
#include "data/fb/Attachment.h"

#include "data/fb/Master.h"
#include "data/fb/Status.h"
#include "data/fb/XpbBuilder.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvadel::fb {

namespace {

// Put into every parameter block, for both attach and create.
constexpr int sqlDialect = 3;
// Serves both as the connection character set and, in create, as the new database's default.
constexpr const char *characterSet = "UTF8";

XpbBuilderPtr connectionParameters(Status &status, const QString &user, const QString &password)
{
    // Each insert appends to the same buffer, so attach and create can add their own tags after
    // these.
    XpbBuilderPtr dpb = newXpbBuilder(status, Firebird::IXpbBuilder::DPB);
    // The credentials below are UTF-8, whatever the process locale says.
    dpb->insertTag(&status, isc_dpb_utf8_filename);
    dpb->insertString(&status, isc_dpb_user_name, user.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_password, password.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, characterSet);
    dpb->insertInt(&status, isc_dpb_sql_dialect, sqlDialect);
    return dpb;
}

} // namespace

Attachment::~Attachment()
{
    close();
}

Attachment &Attachment::operator=(Attachment &&other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::move(other.m_handle);
    }
    return *this;
}

Attachment Attachment::attach(const QString &database, const QString &user, const QString &password)
{
    Status status;
    XpbBuilderPtr dpb = connectionParameters(status, user, password);
    // getDispatcher hands back a reference the caller must release; adopting it lets RefPtr
    // release it when provider leaves scope.
    RefPtr<Firebird::IProvider> provider = RefPtr<Firebird::IProvider>::adopt(master()->getDispatcher());
    // The path goes as UTF-8, matching the isc_dpb_utf8_filename tag set in connectionParameters.
    Firebird::IAttachment *handle = provider->attachDatabase(
        &status, database.toUtf8().constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    return Attachment(RefPtr<Firebird::IAttachment>::adopt(handle));
}

Attachment Attachment::create(const QString &database, const QString &user, const QString &password,
                              int pageSize, bool forcedWrites)
{
    Status status;
    XpbBuilderPtr dpb = connectionParameters(status, user, password);
    // Page size, forced writes and the database character set only make sense when the database is
    // made, so attach leaves them out.
    dpb->insertInt(&status, isc_dpb_page_size, pageSize);
    dpb->insertInt(&status, isc_dpb_force_write, forcedWrites ? 1 : 0);
    dpb->insertString(&status, isc_dpb_set_db_charset, characterSet);
    RefPtr<Firebird::IProvider> provider = RefPtr<Firebird::IProvider>::adopt(master()->getDispatcher());
    Firebird::IAttachment *handle = provider->createDatabase(
        &status, database.toUtf8().constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    return Attachment(RefPtr<Firebird::IAttachment>::adopt(handle));
}

void Attachment::detach()
{
    if (!m_handle)
        return;
    Status status;
    try {
        m_handle->detach(&status);
    } catch (const Error &) {
        // The server refuses a detach while a transaction is active and
        // closes the connection all the same, rolling the transaction back.
        m_handle.reset();
        throw;
    }
    m_handle.abandon(); // a successful detach released our reference
}

namespace {

// Cuts the connection from this side unless dismissed within the deadline.
class Watchdog
{
public:
    // The thread starts at once and uses the mutex, condition and flags, which is why m_thread is
    // declared after them.
    Watchdog(Firebird::IAttachment *attachment, std::chrono::milliseconds patience)
        : m_thread([this, attachment, patience] {
              std::unique_lock lock(m_mutex);
              // The predicate returns true when dismiss() came first, even before the wait began
              // or after a spurious wakeup; only a full timeout goes on to cancel.
              if (m_wake.wait_for(lock, patience, [this] { return m_dismissed; }))
                  return;
              m_fired = true;
              QuietStatus status;
              // QuietStatus keeps the thread from throwing; an exception leaving a thread function
              // ends the process.
              attachment->cancelOperation(status.get(), fb_cancel_abort);
          })
    {
    }
    // Joins the thread before the members it uses are destroyed; after an explicit dismiss() the
    // thread is no longer joinable, so the second call only returns m_fired.
    ~Watchdog() { dismiss(); }

    // True when the connection was cut.
    bool dismiss()
    {
        {
            std::lock_guard lock(m_mutex);
            m_dismissed = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        // Read after the join, so the thread's last write is seen.
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_dismissed = false;
    bool m_fired = false;
    std::thread m_thread;
};

} // namespace

void Attachment::ping(std::chrono::milliseconds patience)
{
    if (!m_handle)
        return;
    Watchdog watchdog(m_handle.get(), patience);
    Status status;
    try {
        m_handle->ping(&status);
    } catch (const Error &) {
        // What the library reports on a connection cut under it says
        // nothing of the cause.
        if (watchdog.dismiss())
            throw Error::fromCodes({isc::connectionLost});
        throw;
    }
    // A ping that returns right at the deadline can still have been cut, so a fired watchdog
    // counts as a lost connection even without an error.
    if (watchdog.dismiss())
        throw Error::fromCodes({isc::connectionLost});
}

void Attachment::cut() noexcept
{
    if (!m_handle)
        return;
    QuietStatus status;
    // The handle is kept, so isConnected() stays true; releasing it later no longer waits on the
    // server.
    m_handle->cancelOperation(status.get(), fb_cancel_abort);
}

void Attachment::dropDatabase()
{
    if (!m_handle)
        return;
    Status status;
    m_handle->dropDatabase(&status);
    // If the drop fails, Status throws before this line and the handle stays connected.
    m_handle.abandon(); // a successful drop released our reference
}

void Attachment::close() noexcept
{
    if (!m_handle)
        return;
    QuietStatus status;
    // Errors are not thrown here: the destructor and move assignment, which call close, are
    // noexcept.
    m_handle->detach(status.get());
    if (status.failed())
        m_handle.reset(); // the last reference going closes the connection
    else
        m_handle.abandon();
}

} // namespace corvadel::fb
