#pragma once
// The browser host: the page's canvas shows the emulated screen, the page's
// pointer and keys are the stylus and keys, and the registry file is kept in
// the page's storage. The program runs unchanged; whenever it waits for input
// or shows a frame, the host yields to the page.

// Runs the application on the page and returns its exit code (a page that
// stays open never returns).
int RunBrowser(int (*runApplication)());
