/*
 * Hands the arguments to runApplication and returns its exit code.
 */
#include "app/Startup.h"

int main(int argc, char **argv)
{
    return zelvaro::runApplication(argc, argv);
}
