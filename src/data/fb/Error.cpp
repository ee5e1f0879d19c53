/*
 * Turns failed Firebird client calls into Error exceptions by copying out every code, text
 * argument and the formatted message. fromStatus reads a live IStatus; fromStatusVector first
 * loads a raw vector into a temporary status taken from master; fromCodes builds such a vector and
 * goes through fromStatusVector. statusCodes and statusArguments walk the vector cluster by
 * cluster, each cluster starting with its isc_arg_* tag.
 */
#include "data/fb/Error.h"

#include "data/fb/Master.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <array>

namespace corvadel::fb {

namespace {

QString formatStatus(Firebird::IStatus *status)
{
    // Messages of a long status vector (a trigger's exception with its call
    // stack) can run to a few kilobytes.
    std::array<char, 8192> buffer{};
    // The returned length is clamped below, so a length past the buffer never reads outside it.
    const unsigned length = util()->formatStatus(buffer.data(), buffer.size(), status);
    return QString::fromUtf8(buffer.data(), std::min<qsizetype>(length, qsizetype(buffer.size())));
}

} // namespace

Error::Error(std::vector<long> codes, const QString &message, QStringList arguments)
    : std::runtime_error(message.toStdString()), m_codes(std::move(codes)), m_message(message),
      m_arguments(std::move(arguments))
{
}

Error Error::fromStatus(Firebird::IStatus *status)
{
    return Error(statusCodes(status->getErrors()), formatStatus(status), statusArguments(status->getErrors()));
}

Error Error::fromStatusVector(const intptr_t *vector)
{
    // The status from getStatus is ours to dispose; the Error copies everything it needs before
    // dispose() runs.
    Firebird::IStatus *status = master()->getStatus();
    status->setErrors(vector);
    Error error(statusCodes(status->getErrors()), formatStatus(status), statusArguments(status->getErrors()));
    status->dispose();
    return error;
}

Error Error::fromCodes(const std::vector<long> &codes)
{
    // For {connectionLost} the vector is {isc_arg_gds, 335544721, isc_arg_end}; empty codes give
    // only isc_arg_end.
    std::vector<intptr_t> vector;
    for (long code : codes) {
        vector.push_back(isc_arg_gds);
        vector.push_back(code);
    }
    vector.push_back(isc_arg_end);
    return fromStatusVector(vector.data());
}

bool Error::hasCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool Error::isConnectionLoss() const
{
    return hasCode(isc::connectionLost) || hasCode(isc::networkError) || hasCode(isc::networkWriteError)
        || hasCode(isc::connectionLostToDatabase) || hasCode(isc::connectionShutdown)
        || hasCode(isc::lostDatabaseConnection) || hasCode(isc::databaseShutdown);
}

bool Error::isLockConflict() const
{
    return hasCode(isc::lockConflict) || hasCode(isc::updateConflict) || hasCode(isc::deadlock);
}

std::vector<long> statusCodes(const intptr_t *vector)
{
    std::vector<long> codes;
    if (!vector)
        return codes;
    const intptr_t *p = vector;
    // A cluster is a tag and its values. For {gds, A, string, ptr, number, 5, end} the codes are
    // {A, 5}.
    while (*p != isc_arg_end) {
        switch (*p) {
        case isc_arg_gds:
        case isc_arg_number:
            codes.push_back(long(p[1]));
            p += 2;
            break;
        // Three slots, tag, length and pointer, so skipping two would read the pointer as the next
        // tag.
        case isc_arg_cstring: // length and pointer
            p += 3;
            break;
        default: // a string, SQL state, OS error code: one value each
            p += 2;
            break;
        }
    }
    return codes;
}

QStringList statusArguments(const intptr_t *vector)
{
    QStringList arguments;
    if (!vector)
        return arguments;
    const intptr_t *p = vector;
    while (*p != isc_arg_end) {
        switch (*p) {
        case isc_arg_string:
        case isc_arg_interpreted:
            // These tags hold a pointer to NUL-terminated text.
            arguments << QString::fromUtf8(reinterpret_cast<const char *>(p[1]));
            p += 2;
            break;
        case isc_arg_cstring:
            // Counted text: p[1] is the length and p[2] the pointer, with no terminator assumed.
            arguments << QString::fromUtf8(reinterpret_cast<const char *>(p[2]), qsizetype(p[1]));
            p += 3;
            break;
        default:
            p += 2;
            break;
        }
    }
    return arguments;
}

} // namespace corvadel::fb
