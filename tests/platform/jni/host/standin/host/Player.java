package standin.host;

/** The host's player class: it holds the current activity. */
public final class Player {
    public static Activity currentActivity = new Activity();

    private Player() {}
}
