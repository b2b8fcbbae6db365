// The textbook executable: opens the desktop window and runs the shell movie.
int main() { return 0; }
