/*
 * Runs one Firebird transaction on an attachment: builds the transaction parameter block from
 * TransactionOptions, starts, commits or rolls back, and can be restarted. It keeps its own shared
 * reference to the attachment handle, taken at construction or lazily from the owning Attachment
 * at the first start, so it can outlive a detach. Each ending call throws through Status and keeps
 * the handle when the server refuses. The destructor and move assignment roll back quietly.
 */
#include "data/fb/Transaction.h"

#include "data/fb/Attachment.h"
#include "data/fb/Status.h"
#include "data/fb/XpbBuilder.h"

#include <stdexcept>
#include <string>

namespace corvadel::fb {

namespace {

XpbBuilderPtr transactionParameters(Status &status, const TransactionOptions &options)
{
    XpbBuilderPtr tpb = newXpbBuilder(status, Firebird::IXpbBuilder::TPB);
    // start passes a null buffer for this zero-length block.
    if (options.isServerDefault())
        return tpb; // empty: the server's default
    if (options.readCommitted) {
        tpb->insertTag(&status, isc_tpb_read_committed);
        // Record-version behaviour is only set for read committed; concurrency takes no such tag.
        tpb->insertTag(&status, options.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
    } else {
        tpb->insertTag(&status, isc_tpb_concurrency);
    }
    tpb->insertTag(&status, options.wait ? isc_tpb_wait : isc_tpb_nowait);
    tpb->insertTag(&status, options.readOnly ? isc_tpb_read : isc_tpb_write);
    return tpb;
}

} // namespace

// share adds a reference rather than taking one over; an unconnected attachment has a null handle,
// leaving m_attachment empty.
Transaction::Transaction(Attachment &attachment, TransactionOptions options)
    : m_owner(&attachment), m_attachment(RefPtr<Firebird::IAttachment>::share(attachment.handle())),
      m_options(options)
{
    // A transaction may be declared before its attachment connects (the data
    // module's are); it takes the attachment's handle when it first starts.
}

Transaction::~Transaction()
{
    rollbackQuietly();
}

Transaction &Transaction::operator=(Transaction &&other) noexcept
{
    if (this != &other) {
        rollbackQuietly();
        // Only the handles are moved; other keeps its owner pointer.
        m_owner = other.m_owner;
        m_attachment = std::move(other.m_attachment);
        m_handle = std::move(other.m_handle);
        m_options = other.m_options;
    }
    return *this;
}

void Transaction::start()
{
    if (m_handle)
        throw std::logic_error("transaction already active");
    // Only reached while m_attachment is empty: at first start on a late-connected attachment, or
    // after forget(), so a reconnected owner is picked up then.
    if (!m_attachment && m_owner)
        m_attachment = RefPtr<Firebird::IAttachment>::share(m_owner->handle());
    if (!m_attachment)
        throw std::logic_error("a transaction needs a connected attachment");
    Status status;
    XpbBuilderPtr tpb = transactionParameters(status, m_options);
    const unsigned length = tpb->getBufferLength(&status);
    // A zero length means the server default, sent as a null buffer.
    m_handle = RefPtr<Firebird::ITransaction>::adopt(
        m_attachment->startTransaction(&status, length, length ? tpb->getBuffer(&status) : nullptr));
}

void Transaction::commit()
{
    requireActive("commit");
    Status status;
    m_handle->commit(&status);
    // Reached only when commit did not throw, so a refused commit leaves the transaction active.
    m_handle.abandon(); // a successful commit released our reference
}

void Transaction::commitRetaining()
{
    requireActive("commitRetaining");
    Status status;
    // The handle is kept: the transaction stays active for further work.
    m_handle->commitRetaining(&status);
}

void Transaction::rollback()
{
    requireActive("rollback");
    Status status;
    m_handle->rollback(&status);
    m_handle.abandon(); // a successful rollback released our reference
}

void Transaction::rollbackRetaining()
{
    requireActive("rollbackRetaining");
    Status status;
    m_handle->rollbackRetaining(&status);
}

void Transaction::forget() noexcept
{
    // Releasing the attachment reference too makes the next start take the owner's current handle.
    m_handle.reset();
    m_attachment.reset();
}

void Transaction::requireActive(const char *operation) const
{
    if (!m_handle)
        throw std::logic_error(std::string(operation) + " of a transaction that is not active");
}

void Transaction::rollbackQuietly() noexcept
{
    if (!m_handle)
        return;
    QuietStatus status;
    m_handle->rollback(status.get());
    // The handle is dropped either way, so the destructor never retries and never throws.
    if (status.failed())
        m_handle.reset(); // the connection is gone or refuses: drop our reference
    else
        m_handle.abandon();
}

} // namespace corvadel::fb
