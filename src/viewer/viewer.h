// The JPEG picture viewer.
#pragma once

void jpgViewer();
