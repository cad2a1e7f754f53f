// IOP module loading: each device group's drivers load once, on first need.
#pragma once

void loadHddModules();
void loadUsbMass();
void loadHostClient();
void loadVmcDriver();
void loadCdvdModules();
