/*
 * Passes the command line and resources directory to the application and returns its exit code.
 */
#include "app/ui/application.h"

int main(int argc, char** argv) { return vx::runApplication(argc, argv, VX_RESOURCES_DIR); }
