package standin.host;

public interface IAdsAdapterListener {
    void onLoad();

    void onLoadFailed();

    void onClicked();

    void onClosed();
}
