package standin.host;

public final class RewardVideoAd {
    public static boolean loaded = false;

    public void create() {
        HostLog.add("RewardVideo.create");
    }

    public void loadAd() {
        HostLog.add("RewardVideo.loadAd");
    }

    public void show() {
        HostLog.add("RewardVideo.show");
    }

    public boolean isLoaded() {
        HostLog.add("RewardVideo.isLoaded");
        return loaded;
    }
}
