// The .NET side of the save-file interop tests: the game's save records as the shipped game
// declares them, driven through the BinaryFormatter of the runtime it runs on.
//
//   Peer.exe dump FILE          deserialise FILE and print the graph as a token stream
//   Peer.exe build TOKENS OUT   build the graph described by TOKENS and serialise it to OUT
//   Peer.exe rewrite IN OUT     deserialise IN and serialise it again to OUT
//   Peer.exe bench FILE N       N cycles of serialise-to-file + deserialise-from-file; prints µs
//
// Token stream: one line per value, fields in declaration order, depth first:
//   <field> null | obj | list <capacity> <size> <version> | s <utf8 hex> | i <int> | f <float bits hex>
//   | b 0/1 | e <enum value>
// List elements follow their list line with the field name "-".
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum ProductType {
    FURNITURE_1 = 0, TABLE_1 = 1, CARD_TABLE_1 = 2, FURNITURE_4 = 3, CARD_PACK_1 = 4, CARD_PACK_2 = 5,
    CARD_BOX_1 = 6, CARD_BOX_2 = 7, CARD_PACK_3 = 8, CARD_PACK_4 = 9, CARD_PACK_5 = 10, CARD_PACK_6 = 11,
    CARD_PACK_7 = 12, CARD_BOX_3 = 13, CARD_BOX_4 = 14, CARD_BOX_5 = 15, CARD_BOX_6 = 16, CARD_BOX_7 = 17,
    Embermole = 18, Aquafang = 19, Terragrim = 20, Aeropex = 21, Petalwing = 22, Skypaw = 23,
    Thunderhoof = 24, Emberwing = 25, Frostbite = 26, Hydroshell = 27
}

public enum ProductMainType { FURNITURE = 0, CARDS = 1, DECORATION = 2 }

[Serializable]
public class GameData {
    public float Cash;
    public List<Products_Data> products_Data;
    public List<ItemBoxMain> itemBoxMain;
    public List<Shelf_Data> shelf_Data;
    public List<RevealCardSave> revealCardSave;
    public List<ProductType> specialCards;
    public List<TaskDataSave> taskData;
    public Game_Progress game_Progress;
    public bool shop_Status;
    public int counter;
    public bool isWallColorSet;
    public string shopName;
    public int r;
    public int g;
    public int b;
    public int a;
    public int currentMainProductIndex;
    public int selectedLanguageIndex;
    public int taskCounter;
    public float mouseValue;
    public GameData() { shelf_Data = new List<Shelf_Data>(); }
}

[Serializable]
public class Products_Data {
    public string name;
    public ProductMainType productMainType;
    public List<Single_Prouct_Data> single_Prouct_Data;
}

[Serializable]
public class Single_Prouct_Data {
    public string productName;
    public ProductType productType;
    public float unitPrice;
    public int max_Product_Buy;
    public int numberOfProducts_Bought;
    public int placed_Objects;
}

[Serializable]
public class Shelf_Data {
    public int ID;
    public ProductType furnitureType;
    public List<Racks_Data> racks;
    public Shelf_Data() { racks = new List<Racks_Data>(); }
}

[Serializable]
public class Racks_Data {
    public ProductType productType;
    public int rack_ID;
    public int productQuantity;
    public float rackPriceTag;
}

[Serializable]
public class Game_Progress {
    public int customerStart;
    public int customerEnd;
    public int storeLevel;
}

[Serializable]
public class TaskDataSave {
    public string taskName;
    public int ID;
    public string taskDescription;
    public bool isCompleted;
}

[Serializable]
public class ItemBoxMain {
    public ProductType productType;
    public int box_ID;
    public int products_In_Box_Quantity;
    public float X_Value;
    public float Y_Value;
    public float Z_Value;
}

[Serializable]
public class RevealCardSave {
    public ProductType productType;
    public int numberOfCards;
}

public static class Peer {
    const BindingFlags Fields = BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly;

    static FieldInfo ListField(Type t, string name) {
        FieldInfo f = t.GetField(name, BindingFlags.NonPublic | BindingFlags.Instance);
        if (f == null) throw new Exception("List<T> has no field " + name);
        return f;
    }

    // ---- dump ---------------------------------------------------------------------------
    static void Dump(StringBuilder o, string field, Type t, object v) {
        if (t == typeof(float)) {
            o.Append(field).Append(" f ").Append(BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8")).Append('\n');
        } else if (t == typeof(int)) {
            o.Append(field).Append(" i ").Append((int)v).Append('\n');
        } else if (t == typeof(bool)) {
            o.Append(field).Append(" b ").Append((bool)v ? 1 : 0).Append('\n');
        } else if (t.IsEnum) {
            o.Append(field).Append(" e ").Append(Convert.ToInt32(v)).Append('\n');
        } else if (v == null) {
            o.Append(field).Append(" null\n");
        } else if (t == typeof(string)) {
            o.Append(field).Append(" s ").Append(Hex(Encoding.UTF8.GetBytes((string)v))).Append('\n');
        } else if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            IList list = (IList)v;
            Array items = (Array)ListField(t, "_items").GetValue(v);
            int version = (int)ListField(t, "_version").GetValue(v);
            o.Append(field).Append(" list ").Append(items.Length).Append(' ').Append(list.Count).Append(' ').Append(version).Append('\n');
            Type et = t.GetGenericArguments()[0];
            foreach (object e in list) Dump(o, "-", et, e);
        } else {
            o.Append(field).Append(" obj\n");
            foreach (FieldInfo f in t.GetFields(Fields)) Dump(o, f.Name, f.FieldType, f.GetValue(v));
        }
    }

    static string Hex(byte[] bytes) {
        if (bytes.Length == 0) return "-";
        StringBuilder s = new StringBuilder();
        foreach (byte b in bytes) s.Append(b.ToString("x2"));
        return s.ToString();
    }

    static byte[] Unhex(string s) {
        if (s == "-") return new byte[0];
        byte[] b = new byte[s.Length / 2];
        for (int i = 0; i < b.Length; i++) b[i] = Convert.ToByte(s.Substring(2 * i, 2), 16);
        return b;
    }

    // ---- build ----------------------------------------------------------------------------
    class Tokens {
        public string[] lines; public int pos;
        public string[] Next(string field) {
            string[] t = lines[pos++].Split(' ');
            if (t[0] != field) throw new Exception("line " + pos + ": expected field " + field + ", got " + t[0]);
            return t;
        }
    }

    static object Build(Tokens k, string field, Type t) {
        string[] tok = k.Next(field);
        if (tok[1] == "null") return null;
        if (t == typeof(float)) return BitConverter.ToSingle(BitConverter.GetBytes(Convert.ToUInt32(tok[2], 16)), 0);
        if (t == typeof(int)) return int.Parse(tok[2]);
        if (t == typeof(bool)) return tok[2] == "1";
        if (t.IsEnum) return Enum.ToObject(t, int.Parse(tok[2]));
        // Equal texts share one string object, as literals and asset strings do in the game.
        if (t == typeof(string)) return string.Intern(Encoding.UTF8.GetString(Unhex(tok[2])));
        if (tok[1] == "list") {
            int capacity = int.Parse(tok[2]), size = int.Parse(tok[3]), version = int.Parse(tok[4]);
            IList list = (IList)Activator.CreateInstance(t);
            t.GetProperty("Capacity").SetValue(list, capacity, null);
            Type et = t.GetGenericArguments()[0];
            for (int i = 0; i < size; i++) list.Add(Build(k, "-", et));
            ListField(t, "_version").SetValue(list, version);
            return list;
        }
        object o = Activator.CreateInstance(t);
        foreach (FieldInfo f in t.GetFields(Fields)) f.SetValue(o, Build(k, f.Name, f.FieldType));
        return o;
    }

    static object Deserialize(string path) {
        using (FileStream s = File.OpenRead(path)) return new BinaryFormatter().Deserialize(s);
    }

    static void Serialize(string path, object graph) {
        using (FileStream s = File.Create(path)) new BinaryFormatter().Serialize(s, graph);
    }

    public static int Main(string[] args) {
        try {
            switch (args.Length > 0 ? args[0] : "") {
            case "dump": {
                object root = Deserialize(args[1]);
                if (!(root is GameData)) { Console.Error.WriteLine("root is not GameData"); return 1; }
                StringBuilder o = new StringBuilder();
                Dump(o, "GameData", typeof(GameData), root);
                Console.Out.Write(o.ToString());
                return 0;
            }
            case "build": {
                Tokens k = new Tokens { lines = File.ReadAllText(args[1]).TrimEnd('\n').Split('\n') };
                Serialize(args[2], Build(k, "GameData", typeof(GameData)));
                return 0;
            }
            case "rewrite":
                Serialize(args[2], Deserialize(args[1]));
                return 0;
            case "bench": {
                object graph = Deserialize(args[1]);
                int n = int.Parse(args[2]);
                string tmp = Path.Combine(Path.GetTempPath(), "peer-bench-" + Process.GetCurrentProcess().Id + ".Data");
                for (int i = 0; i < 50; i++) { Serialize(tmp, graph); graph = Deserialize(tmp); }  // JIT warm-up
                Stopwatch w = new Stopwatch(), r = new Stopwatch();
                for (int i = 0; i < n; i++) {
                    w.Start(); Serialize(tmp, graph); w.Stop();
                    r.Start(); graph = Deserialize(tmp); r.Stop();
                }
                File.Delete(tmp);
                // The same without the file: serialise to and from memory.
                Stopwatch m = new Stopwatch();
                BinaryFormatter f = new BinaryFormatter();
                for (int i = 0; i < n; i++) {
                    m.Start();
                    MemoryStream ms = new MemoryStream();
                    f.Serialize(ms, graph);
                    ms.Position = 0;
                    graph = f.Deserialize(ms);
                    m.Stop();
                }
                double wu = w.Elapsed.TotalMilliseconds * 1000.0 / n, ru = r.Elapsed.TotalMilliseconds * 1000.0 / n;
                double mu = m.Elapsed.TotalMilliseconds * 1000.0 / n;
                Console.Out.WriteLine("{\"save_and_load_us\":" + (wu + ru).ToString("F2") + ",\"write_us\":" + wu.ToString("F2") +
                                      ",\"read_us\":" + ru.ToString("F2") + ",\"in_memory_us\":" + mu.ToString("F2") + "}");
                return 0;
            }
            default:
                Console.Error.WriteLine("usage: Peer.exe dump FILE | build TOKENS OUT | rewrite IN OUT | bench FILE N");
                return 2;
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
