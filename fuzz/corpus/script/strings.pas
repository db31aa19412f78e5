var s: String; i: Integer; L: TStringList;
begin
  s := Copy('Merhaba dünya', 1, 7) + IntToStr(Length('abc'));
  i := StrToIntDef('12', 0) * 3 div 2 mod 5;
  if Pos('dün', s) > 0 then s := UpperCase(s) else s := LowerCase(s);
  L := TStringList.Create;
  L.Add(s);
  L.Add(FormatFloat('#,#0.#0', 1234.5));
  s := L[0] + L.Text;
  L.Free;
  case i of 1: s := 'bir'; 2, 3: s := 'iki'; else s := 'başka'; end;
  try
    raise Exception.Create('hata');
  except
    ShowMessage(ExceptionMessage);
  end;
end.
