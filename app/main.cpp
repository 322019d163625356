/*
 * Hands the command line to runLongshot and returns its exit code.
 */
#include "Runner.h"

int main(int argc, char** argv) { return ls::runLongshot(argc, argv); }
