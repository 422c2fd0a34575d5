package standin.host;

public final class InterstitialAd {
    public static boolean loaded = false;
    private final int number;

    InterstitialAd(int number) {
        this.number = number;
    }

    public void create(boolean isVideo) {
        HostLog.add("Interstitial" + number + ".create " + isVideo);
    }

    public void loadAd() {
        HostLog.add("Interstitial" + number + ".loadAd");
    }

    public void show() {
        HostLog.add("Interstitial" + number + ".show");
    }

    public boolean isLoaded() {
        HostLog.add("Interstitial" + number + ".isLoaded");
        return loaded;
    }
}
