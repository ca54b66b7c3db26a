"""Shared pieces of the asset tools: rendering, packing, scrambling, layouts."""
