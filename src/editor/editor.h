// The text editor.
#pragma once

void textEditor();
