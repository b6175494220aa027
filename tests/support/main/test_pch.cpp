// Compiled only to make the shared precompiled header of the test programs.
