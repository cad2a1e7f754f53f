// The hard-disk partition manager.
#pragma once

void hddManager();
