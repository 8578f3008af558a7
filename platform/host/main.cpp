/*
 * Passes the command line to ZoltMain, whose result becomes the exit status.
 */
#include "platform/host/zolt_main.h"

int main(int argc, char** argv) { return ZoltMain(argc, argv); }
