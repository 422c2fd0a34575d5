package tilerise.jni;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/**
 * The game's side of a host listener interface. Every call of an interface method is
 * forwarded to the game with the method's name and its one argument, and returns at once: the
 * game runs the callback on its own thread at its next frame.
 */
public final class ListenerProxy implements InvocationHandler {
    private final long listener;

    public ListenerProxy(long listener) {
        this.listener = listener;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return Long.hashCode(listener);
                default:
                    return "ListenerProxy#" + listener;
            }
        }
        int argument = 0;
        if (args != null && args.length > 0) {
            Object first = args[0];
            if (first instanceof Boolean) {
                argument = ((Boolean) first) ? 1 : 0;
            } else if (first instanceof Number) {
                argument = ((Number) first).intValue();
            }
        }
        forward(listener, method.getName(), argument);
        return defaultValue(method.getReturnType());
    }

    // An interface method with a result gets the type's zero, never null for a primitive.
    private static Object defaultValue(Class<?> type) {
        if (type == boolean.class) return Boolean.FALSE;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        if (type == double.class) return 0d;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        if (type == char.class) return (char) 0;
        return null;
    }

    private static native void forward(long listener, String method, int argument);
}
