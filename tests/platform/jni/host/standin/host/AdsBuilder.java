package standin.host;

/** The host's ads builder. */
public final class AdsBuilder {
    private static int interstitials = 0;

    private AdsBuilder() {}

    static String activity(Activity activity) {
        return activity == Player.currentActivity ? "currentActivity" : "another activity";
    }

    public static void initAds() {
        HostLog.add("AdsBuilder.initAds");
    }

    public static void exitAds() {
        HostLog.add("AdsBuilder.exitAds");
    }

    public static BannerAd buildBanner(Activity activity, IAdsAdapterListener listener) {
        HostLog.add("AdsBuilder.buildBanner " + activity(activity) + " " + HostLog.describe(listener));
        HostLog.keep("banner", listener);
        return new BannerAd();
    }

    public static InterstitialAd buildInterstitial(Activity activity, IAdsAdapterListener listener) {
        HostLog.add("AdsBuilder.buildInterstitial " + activity(activity) + " "
                + HostLog.describe(listener));
        int number = ++interstitials;
        HostLog.keep("interstitial" + number, listener);
        return new InterstitialAd(number);
    }

    public static RewardVideoAd buildRewardVideo(Activity activity, IRewardAdsAdapterListener listener) {
        HostLog.add("AdsBuilder.buildRewardVideo " + activity(activity) + " "
                + HostLog.describe(listener));
        HostLog.keep("reward", listener);
        return new RewardVideoAd();
    }
}
