#pragma once

#include "mail/MailMessage.h"

namespace corvadel::data {
class Dataset;
}

namespace corvadel::records {

// The invitation to a review's reviewers: one To entry per reviewer line in
// line order (empty addresses too), the subject from the scheduled date,
// product and version, and the four lines of text. Walking the lines posts
// one still being edited and leaves the last line current.
mail::MailMessage prepareInvitation(data::Dataset &review, data::Dataset &reviewers);

// The subject alone: "Quality Review Meeting - <date> <product> Version: <v>",
// the date in the platform's short form.
QString invitationSubject(data::Dataset &review);

} // namespace corvadel::records
