package standin.host;

/** Stands in for the host's activity. */
public class Activity {}
