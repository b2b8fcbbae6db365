// Test harness sources live here.
namespace testsupport { int anchor = 0; }
