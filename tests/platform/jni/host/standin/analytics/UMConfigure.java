package standin.analytics;

import standin.host.Activity;
import standin.host.Player;

/** The analytics configuration class: its test device info starts with the identifier. */
public final class UMConfigure {
    private UMConfigure() {}

    public static String[] getTestDeviceInfo(Activity activity) {
        String id = activity == Player.currentActivity ? "device-7f3a-设备" : "wrong activity";
        return new String[] {id, "second element"};
    }
}
