// The desktop's stand-ins for the host app: no channel, and a device id made per install.
#include <gtest/gtest.h>

#include "bridges/ChannelAdapter/ChannelCall.h"
#include "common/TempFolder.h"
#include "platform/desktop/DesktopChannelHost.h"
#include "platform/desktop/DesktopDeviceId.h"

namespace {

using tilerise::platform::DesktopDeviceId;

TEST(DesktopDeviceId, MadeOnceAndKeptAcrossRestartsOfTheSameInstall) {
    TempFolder folder;
    std::string first;
    {
        // The inner scope ends this store before the file is opened again, so the second store has
        // only the file to learn the id from.
        engine::PreferenceStore preferences(folder / "prefs.json");
        DesktopDeviceId id(preferences);
        first = id.DeviceId();
        EXPECT_TRUE(DesktopDeviceId::IsDeviceId(first)) << first;
        EXPECT_EQ(id.DeviceId(), first);
    }
    engine::PreferenceStore reloaded(folder / "prefs.json");
    EXPECT_EQ(DesktopDeviceId(reloaded).DeviceId(), first);

    // A second folder stands for another install. It holds no stored id, so a new one must be
    // made, and it must differ from the first.
    TempFolder otherInstall;
    engine::PreferenceStore other(otherInstall / "prefs.json");
    EXPECT_NE(DesktopDeviceId(other).DeviceId(), first);
}

TEST(DesktopDeviceId, AStoredValueOfAnotherFormIsReplaced) {
    TempFolder folder;
    engine::PreferenceStore preferences(folder / "prefs.json");
    for (const char* bad : {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF"}) {
        // Each round overwrites the id left by the round before.
        preferences.SetString(DesktopDeviceId::PreferenceKey, bad);
        const std::string id = DesktopDeviceId(preferences).DeviceId();
        EXPECT_TRUE(DesktopDeviceId::IsDeviceId(id)) << bad;
        // The replacement must also be stored under the key, or the next start would make yet
        // another id.
        EXPECT_EQ(preferences.GetString(DesktopDeviceId::PreferenceKey), id);
    }
}

// The calls go through the same ChannelCall the game uses, with a listener that has no handlers
// set, so the game needs no special path on the desktop.
TEST(DesktopChannel, HasNoChannelAndEveryCallDoesNothing) {
    tilerise::platform::DesktopChannelHost host;
    tilerise::ChannelAdapter::ChannelCall channel(&host);
    tilerise::ChannelAdapter::AdapterCallbackListener listener;
    channel.Init(listener);
    channel.Login();
    channel.AskQuit();
    EXPECT_EQ(channel.Channel(), "");
    EXPECT_EQ(channel.OtherCall(""), "");
    EXPECT_FALSE(channel.HasAdapter());
}

}  // namespace
