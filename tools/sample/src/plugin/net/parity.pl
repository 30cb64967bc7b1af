#!/usr/bin/perl
# 引数の 2 進数に含まれる 1 の個数を数え、偶数パリティのビットを表示する
# （クオドレ・サンプルのプラグインファイル）。
use strict;
use warnings;

my $bits = shift // '1011001';
die "usage: parity.pl BITS (0 and 1 only)\n" if $bits !~ /^[01]+$/;
my $ones = ($bits =~ tr/1//);
printf "%s: %d ones, parity bit %d\n", $bits, $ones, $ones % 2;
