#include "mainwindow/Navigation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using quillmere::mainwindow::Navigation;
using quillmere::model::AppTab;

namespace {

TEST(Navigation, CarriesATabRequestUntilItIsCleared)
{
    Navigation navigation;
    EXPECT_EQ(navigation.requestedTab(), std::nullopt);
    EXPECT_TRUE(navigation.property("requestedTab").isNull());
    QSignalSpy published(&navigation, &Navigation::requestedTabChanged);

    navigation.setRequestedTab(AppTab::settings);
    EXPECT_EQ(navigation.property("requestedTab").value<AppTab>(), AppTab::settings);
    // The shell opens the window on every request, so a repeat is published too.
    navigation.setRequestedTab(AppTab::settings);
    EXPECT_EQ(published.count(), 2);

    // What a view writes: an AppTab, then null once it has switched.
    navigation.setProperty("requestedTab", QVariant::fromValue(AppTab::getMobileApp));
    EXPECT_EQ(navigation.requestedTab(), AppTab::getMobileApp);
    navigation.setProperty("requestedTab", QVariant());
    EXPECT_EQ(navigation.requestedTab(), std::nullopt);
    EXPECT_TRUE(navigation.property("requestedTab").isNull());
    EXPECT_EQ(published.count(), 4);
}

} // namespace
