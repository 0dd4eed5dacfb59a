// The e-mail plausibility rule counts what the user sees as characters, not UTF-16 units or
// code points, and checks nothing beyond its four conditions.

#include "account/SignInInput.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using quillmere::account::isPlausibleEmail;

namespace {

struct EmailCase {
    const char *name;
    QString text;
    bool plausible;
};

const QString kFamily = QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467"); // one character, 8 units

TEST(IsPlausibleEmail, FollowsTheFourConditions)
{
    const QList<EmailCase> cases{
        {"shortest possible", QStringLiteral("a@b.c"), true},
        {"four characters", QStringLiteral("a@b."), false},
        {"no at sign", QStringLiteral("ada.example.com"), false},
        {"two at signs", QStringLiteral("ada@home@example.com"), false},
        {"two at signs side by side", QStringLiteral("ada@@example.com"), false},
        {"begins with the at sign", QStringLiteral("@example.com"), false},
        {"no dot after the at sign", QStringLiteral("ada@localhost"), false},
        {"a dot only before the at sign", QStringLiteral("ada.l@localhost"), false},
        {"dot right after the at sign", QStringLiteral("ada@.com"), true},
        {"254 characters", QString(242, u'x') + QStringLiteral("@example.com"), true},
        {"255 characters", QString(243, u'x') + QStringLiteral("@example.com"), false},
        {"nothing else is checked", QStringLiteral("a b@c d.e"), true},
        // Five characters but six UTF-16 units: an accent combined with its letter counts once.
        {"combining accent, four characters", QStringLiteral("e\u0301@.c"), false},
        {"combining accent, five characters", QStringLiteral("e\u0301@b.c"), true},
        {"emoji sequence as one character", kFamily + QStringLiteral("@b.c"), true},
        {"254 emoji characters", QStringLiteral("\U0001F600").repeated(242) + QStringLiteral("@example.com"), true},
        {"255 emoji characters", QStringLiteral("\U0001F600").repeated(243) + QStringLiteral("@example.com"), false},
        // An at sign with a mark on it is another character, not the separator.
        {"accented at sign is no at sign", QStringLiteral("ada@\u0301example.com"), false},
    };
    for (const EmailCase &c : cases)
        EXPECT_EQ(isPlausibleEmail(c.text), c.plausible) << c.name;
}

} // namespace
