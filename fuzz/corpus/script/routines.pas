var n: Integer;
function Kare(x: Integer): Integer;
begin
  Result := x * x;
end;
procedure Say(var k: Integer);
var i: Integer;
begin
  for i := 1 to 3 do Inc(k);
  while k > 100 do k := k - 1;
  repeat Dec(k) until k < 5;
end;
begin
  n := Kare(3);
  Say(n);
  n := Round(Sqrt(Power(2, 4))) + Trunc(Frac(2.5) * 10);
end.
