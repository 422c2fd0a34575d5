package standin.host;

public interface IRewardAdsAdapterListener extends IAdsAdapterListener {
    void onStart();

    void onReward();

    void onSkipped();
}
