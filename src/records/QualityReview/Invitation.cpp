/*
 * Builds the e-mail that invites a review's reviewers from the current review row and its reviewer
 * lines. invitationSubject formats the subject from the scheduled date, product and version.
 * prepareInvitation walks the reviewer dataset from its first row, adding one trimmed address per
 * line. It then sets that subject and a fixed body that names the meeting location.
 */
#include "records/QualityReview/Invitation.h"

#include "data/Dataset.h"
#include "data/Field.h"

#include <QDate>
#include <QLocale>

namespace corvadel::records {

namespace {

QString textOf(data::Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->asString();
}

} // namespace

QString invitationSubject(data::Dataset &review)
{
    const QDate scheduled = review.fieldByName(QStringLiteral("SCHEDULED_REVIEW_DATE"))->value().toDate();
    // A null or invalid scheduled date gives an empty date, so the subject reads "Quality Review
    // Meeting -  <product> Version: <v>" with two spaces.
    const QString date = scheduled.isValid() ? QLocale::system().toString(scheduled, QLocale::ShortFormat) : QString();
    return QStringLiteral("Quality Review Meeting - ") + date + QLatin1Char(' ')
           + textOf(review, "PRODUCT_DESCRIPTION") + QStringLiteral(" Version: ") + textOf(review, "VERSION_FOR_REVIEW");
}

mail::MailMessage prepareInvitation(data::Dataset &review, data::Dataset &reviewers)
{
    mail::MailMessage message;
    if (reviewers.isOpen() && !reviewers.isEmpty()) {
        reviewers.first();
        while (true) {
            message.to << textOf(reviewers, "EMAIL_ADDR").trimmed();
            // The walk ends on the last fetched row only when no more rows can be fetched;
            // otherwise next() is tried, so late-fetched lines are included.
            if (reviewers.currentRow() + 1 >= reviewers.recordCount() && !reviewers.canFetchMore())
                break;
            const int before = reviewers.currentRow();
            reviewers.next();
            // A next() that leaves the row where it was also ends the walk, so it cannot loop on
            // the last line.
            if (reviewers.currentRow() == before)
                break;
        }
    }
    message.subject = invitationSubject(review);
    message.text = QStringLiteral("You have been invited as a Reviewer to the above meeting.\n")
                   + QStringLiteral("The Review meeting is to be held at location: ") + textOf(review, "MEETING_LOCATION")
                   + QStringLiteral("\n \n")
                   + QStringLiteral("Please confirm your acceptance by return of mail.\n");
    return message;
}

} // namespace corvadel::records
