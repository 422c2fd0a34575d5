package standin.host;

/** The host's channel adapter builder. */
public final class AdapterBuilder {
    public static String Channel = "OPPO";

    private AdapterBuilder() {}

    public static ChannelAdapter GetAdapter() {
        HostLog.add("AdapterBuilder.GetAdapter");
        return new ChannelAdapter();
    }
}
