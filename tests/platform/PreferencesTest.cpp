/*
 * Checks the typed reading rules of the preferences interface through the in-memory store. Each
 * typed getter answers only for values stored in its own type. Registered defaults fill in for
 * missing keys without counting as stored, and values of unsupported types are refused.
 */
#include "platform/fake/MemoryPreferences.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using quillmere::platform::MemoryPreferences;

TEST(Preferences, TypedReadsAnswerOnlyForTheirOwnType)
{
    MemoryPreferences prefs;
    const QDateTime when(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC);
    prefs.setValue(QStringLiteral("bytes"), QByteArray("[1]"));
    prefs.setValue(QStringLiteral("text"), QStringLiteral("dark"));
    prefs.setValue(QStringLiteral("flag"), true);
    prefs.setValue(QStringLiteral("count"), 12);
    prefs.setValue(QStringLiteral("when"), when);
    prefs.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a")});

    EXPECT_EQ(prefs.data(QStringLiteral("bytes")), QByteArray("[1]"));
    // Bytes and text are distinct types, so neither reads as the other.
    EXPECT_EQ(prefs.data(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(prefs.string(QStringLiteral("text")), QStringLiteral("dark"));
    EXPECT_EQ(prefs.string(QStringLiteral("bytes")), std::nullopt);
    EXPECT_TRUE(prefs.boolean(QStringLiteral("flag")));
    // A mistyped boolean reads as false and a missing integer reads as 0, while the optional
    // getters give nullopt instead.
    EXPECT_FALSE(prefs.boolean(QStringLiteral("text")));
    EXPECT_EQ(prefs.integer(QStringLiteral("count")), 12);
    EXPECT_EQ(prefs.integer(QStringLiteral("missing")), 0);
    EXPECT_EQ(prefs.date(QStringLiteral("when")), when);
    EXPECT_EQ(prefs.date(QStringLiteral("count")), std::nullopt);
    EXPECT_EQ(prefs.stringList(QStringLiteral("list")), QStringList{QStringLiteral("a")});
    // Plain ints are kept as 64-bit integers so every store holds one form.
    EXPECT_EQ(prefs.object(QStringLiteral("count")).metaType(), QMetaType::fromType<qint64>());
}

TEST(Preferences, RegisteredDefaultsAnswerOnlyUntilAValueIsStored)
{
    MemoryPreferences prefs;
    prefs.registerDefaults({{QStringLiteral("appTheme"), QStringLiteral("system")}});
    EXPECT_EQ(prefs.string(QStringLiteral("appTheme")), QStringLiteral("system"));
    // contains reports only stored values, so a key that has just a default counts as absent.
    EXPECT_FALSE(prefs.contains(QStringLiteral("appTheme")));
    prefs.setValue(QStringLiteral("appTheme"), QStringLiteral("dark"));
    EXPECT_EQ(prefs.string(QStringLiteral("appTheme")), QStringLiteral("dark"));
    // Removing the stored value brings the default back.
    prefs.remove(QStringLiteral("appTheme"));
    EXPECT_EQ(prefs.string(QStringLiteral("appTheme")), QStringLiteral("system"));
}

TEST(Preferences, RefusesValuesItCannotStore)
{
    MemoryPreferences prefs;
    EXPECT_FALSE(prefs.setValue(QStringLiteral("map"), QVariantMap{{QStringLiteral("a"), 1}}));
    // Maps and fractional numbers have no stored form, so setValue returns false and stores
    // nothing.
    EXPECT_FALSE(prefs.setValue(QStringLiteral("double"), 1.5));
    EXPECT_FALSE(prefs.contains(QStringLiteral("map")));
    EXPECT_FALSE(prefs.contains(QStringLiteral("double")));
}
