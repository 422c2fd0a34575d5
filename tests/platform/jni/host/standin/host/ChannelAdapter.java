package standin.host;

public final class ChannelAdapter {
    public void init(IChannelActionCallback callback) {
        HostLog.add("Adapter.init " + HostLog.describe(callback));
        HostLog.keep("channel", callback);
    }

    public void login() {
        HostLog.add("Adapter.login");
    }

    public void createRole() {
        HostLog.add("Adapter.createRole");
    }

    public void roleLogin() {
        HostLog.add("Adapter.roleLogin");
    }

    public void askQuit() {
        HostLog.add("Adapter.askQuit");
    }

    public String otherCall(String arg) {
        HostLog.add("Adapter.otherCall " + arg);
        return "answer to " + arg;
    }
}
