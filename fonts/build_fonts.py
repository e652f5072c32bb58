"""Builds the stand-in display fonts (placeholder until the real build lands)."""
import argparse, os
p = argparse.ArgumentParser(); p.add_argument('--out'); a = p.parse_args()
os.makedirs(a.out, exist_ok=True)
