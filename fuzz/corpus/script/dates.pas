var d: TDateTime; y, m, g: Word; a: array of Integer;
begin
  d := EncodeDate(2024, 2, 29);
  DecodeDate(IncMonth(d, 1), y, m, g);
  SetLength(a, 3);
  a[0] := y; a[High(a)] := g;
  ShowMessage(FormatDateTime('dd.mm.yyyy hh:nn', d) + Format('%d %s %.2f', [a[0], 'x', 1.5]));
  ShowMessage(IIF(VarIsNull(Null), QuotedStr('boş'), 'dolu'));
end.
