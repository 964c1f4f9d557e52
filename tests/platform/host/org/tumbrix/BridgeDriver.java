package org.tumbrix;

// The game's side of the bridge, reached from Java only in the test build of the library: each
// operation runs as the game would run it and answers 1 for true, 0 for false or nothing.
final class BridgeDriver {
  static native long run(String operation, long first, long second);

  private BridgeDriver() {}
}
