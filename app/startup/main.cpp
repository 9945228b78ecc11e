/*
 * Entry point that hands the command line to ZelwMain and returns its result as the exit status.
 */
#include "app/startup/zelw_main.h"

int main(int argc, char** argv) { return zel::ZelwMain(argc, argv); }
