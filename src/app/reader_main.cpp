/*
 * Program entry point; the exit code comes from app::runReader.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return app::runReader(argc, argv);
}
