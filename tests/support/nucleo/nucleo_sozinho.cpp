// Built with every object of korva_core and nothing above it (tests/CMakeLists.txt):
// the build is the check that core links alone.
int main()
{
    return 0;
}
