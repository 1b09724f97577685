// Compiled with one layer's include view and one header (PROBE_HEADER): builds exactly when the
// layer may see that header.
#include PROBE_HEADER

int layerProbe;
