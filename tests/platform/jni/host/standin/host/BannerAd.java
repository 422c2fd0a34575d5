package standin.host;

public final class BannerAd {
    public void create(int position) {
        HostLog.add("Banner.create " + position);
    }

    public void loadAd() {
        HostLog.add("Banner.loadAd");
    }

    public void show() {
        HostLog.add("Banner.show");
    }

    public void hide() {
        HostLog.add("Banner.hide");
    }
}
