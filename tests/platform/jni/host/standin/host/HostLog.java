package standin.host;

import java.lang.reflect.InvocationTargetException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the stand-in host was asked, and the callbacks a test makes it send. */
public final class HostLog {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> listeners = new HashMap<>();
    /** A method name the stand-ins refuse with an exception. */
    public static String throwOn = "";

    private HostLog() {}

    static synchronized void add(String call) {
        calls.add(call);
        if (!throwOn.isEmpty() && (call.endsWith("." + throwOn) || call.contains("." + throwOn + " "))) {
            throw new IllegalStateException("stand-in refuses " + throwOn);
        }
    }

    static synchronized void keep(String name, Object listener) {
        listeners.put(name, listener);
    }

    static String describe(Object listener) {
        if (listener == null) return "null";
        if (listener instanceof IRewardAdsAdapterListener) return "IRewardAdsAdapterListener";
        if (listener instanceof IAdsAdapterListener) return "IAdsAdapterListener";
        if (listener instanceof IChannelActionCallback) return "IChannelActionCallback";
        return listener.getClass().getName();
    }

    /** Every call since the last take, one a line. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void reset() {
        calls.clear();
        listeners.clear();
        throwOn = "";
        InterstitialAd.loaded = false;
        RewardVideoAd.loaded = false;
    }

    private static Object listener(String name) {
        synchronized (HostLog.class) {
            Object l = listeners.get(name);
            if (l == null) throw new IllegalStateException("no listener " + name);
            return l;
        }
    }

    /** Calls a listener method as the host would: no argument, a boolean or an int. */
    public static void fire(String name, String method)
            throws NoSuchMethodException, IllegalAccessException, InvocationTargetException {
        Object l = listener(name);
        l.getClass().getMethod(method).invoke(l);
    }

    public static void fireBool(String name, String method, boolean value)
            throws NoSuchMethodException, IllegalAccessException, InvocationTargetException {
        Object l = listener(name);
        l.getClass().getMethod(method, boolean.class).invoke(l, value);
    }

    public static void fireInt(String name, String method, int value)
            throws NoSuchMethodException, IllegalAccessException, InvocationTargetException {
        Object l = listener(name);
        l.getClass().getMethod(method, int.class).invoke(l, value);
    }

    /** The same, from a thread of the host's own. */
    public static void fireOnThread(String name, String method) throws InterruptedException {
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                fire(name, method);
            } catch (ReflectiveOperationException e) {
                failure[0] = e;
            }
        });
        thread.start();
        thread.join();
        if (failure[0] != null) throw new IllegalStateException(failure[0]);
    }
}
