package standin.host;

public interface IChannelActionCallback {
    void onLogin(boolean isOk);

    void onExit();

    void onRegisterIdCardInfo(int state);
}
