// What the panel tells the user about a failed request, and whether trying again is worth offering.

#include "panel/PanelRequests.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using quillmere::backend::AIServiceError;

// Each case checks both the text shown and whether a retry is offered, so one table covers both
// decisions.
TEST(FailureMessages, SayWhatWentWrongAndOfferARetryOnlyWhereItCanHelp)
{
    // Several distinct errors share each of these three texts: a timeout reads the same as an
    // unreachable host.
    const QString network = u"Couldn't reach the server. Check your internet connection and try again."_s;
    const QString noResult = u"The AI couldn't generate a result. Try again, or rephrase your request."_s;
    const QString service = u"The service is having trouble right now. Please try again in a moment."_s;
    // A server code the client does not recognise, or an empty one, falls back to the generic
    // service text with a retry; only the provider_required code gets its own text and no retry.
    const struct {
        const char *name;
        AIServiceError error;
        QString message;
        bool retryCanHelp;
    } cases[] = {
        {"network", AIServiceError::networkError(u"Host unreachable"_s), network, true},
        {"timeout", AIServiceError::networkError(u"Timed out"_s, true), network, true},
        {"unreadable answer", AIServiceError::invalidResponse(), noResult, true},
        {"no text", AIServiceError::noSuggestions(), noResult, true},
        {"server", AIServiceError::serverError(u"quota exceeded"_s), service, true},
        {"server, a code this client does not know", AIServiceError::serverError(u"busy"_s, u"overloaded"_s), service,
         true},
        {"server, an empty code", AIServiceError::serverError(u"busy"_s, QString()), service, true},
        {"server without an AI provider",
         AIServiceError::serverError(u"Ask AI needs an AI provider, and this Quillmere server runs offline"_s,
                                     u"provider_required"_s),
         u"This needs an AI provider. Set one up for quillmere-server (see quillmere-server --help), then try again."_s,
         false},
    };
    for (const auto &c : cases) {
        // Names the failing case in the output, since all cases run in one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quillmere::panel::errorMessage(c.error), c.message);
        EXPECT_EQ(quillmere::panel::retryCanHelp(c.error), c.retryCanHelp);
    }
}

} // namespace
