// The hard-disk game information service's client.
#pragma once

// Binds the service's remote procedure server (after its module is loaded).
int bindHdlInfo();
