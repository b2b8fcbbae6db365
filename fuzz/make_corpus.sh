#!/usr/bin/env bash
# Writes the packed seeds of the movie parser fuzz target: the example page and full.json as movie files, and
# cut-short copies of them. The .json seeds beside them are written by hand.
# usage: fuzz/make_corpus.sh BUILD_DIR/tools/moviepack/moviepack
set -euo pipefail
moviepack=$(realpath "$1")
cd "$(dirname "$0")"
out=corpus/movie_parser
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$moviepack" ../docs/example-page "$out/example-page.movie"

# The assets that full.json names: tiny headers only (the fuzz targets pack complete ones with JSON input).
mkdir "$tmp/full"
cp "$out/full.json" "$tmp/full/movie.json"
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0\0\0\0\0' >"$tmp/full/a.png"
printf '\xff\xd8\xff\xc0\0\x0b\x08\0\x05\0\x04\x01\x01\x11\0\xff\xd9' >"$tmp/full/b.jpg"
printf 'RIFF\x04\0\0\0WAVE' >"$tmp/full/s.wav"
"$moviepack" "$tmp/full" "$out/full.movie"

for seed in example-page full; do
  size=$(stat -c %s "$out/$seed.movie")
  head -c 30 "$out/$seed.movie" >"$out/$seed-cut-head.movie"
  head -c $((size / 2)) "$out/$seed.movie" >"$out/$seed-cut-half.movie"
  head -c $((size - 22)) "$out/$seed.movie" >"$out/$seed-cut-end-record.movie"
  head -c $((size - 1)) "$out/$seed.movie" >"$out/$seed-cut-last-byte.movie"
done
