// Linked with one layer's whole archive: building it proves the layer needs nothing above it.
int main() {
    return 0;
}
